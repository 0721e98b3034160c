# Settings files of 10 KB, 1 MB and 68 MB (the seller's bank accounts, one a line) loaded at a start
# and chosen as a settings archive: the first two load, the last is refused; time and added memory.
tvx_bench(settings_file settings_file_bench.cpp DEPS tvx_features_backup_rules)
