# The CSV window's import of a file of more lines than the import takes (20 MB and 200 MB), refused
# beside reading the file's bytes: its time and the peak resident memory it adds.
tvx_bench(csv_window csv_window_bench.cpp DEPS tvx_features_csv_windows)
