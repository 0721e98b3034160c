# Reading an old "invoices.dat" of 65 535 documents, each naming a currency no one has.
tvx_bench(legacy_files legacy_files_bench.cpp DEPS tvx_features_legacy_rules)
