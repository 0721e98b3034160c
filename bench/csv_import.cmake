# The CSV import of customers in add-and-update mode, beside parsing and storing the same rows.
tvx_bench(csv_import csv_import_bench.cpp DEPS tvx_core_network)
