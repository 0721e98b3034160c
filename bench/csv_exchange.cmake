# The CSV exchange over 100 000 customers: export beside reading the same properties and encoding
# them, import in replace-all mode into an empty dictionary and in add-and-update mode against
# 100 000 entries, each beside parsing the lines and storing every row as a new entry.
tvx_bench(csv_exchange csv_exchange_bench.cpp DEPS tvx_bench_support tvx_features_csv_rules)
