# Generating the documents of a recurring definition over a company of 100 000 invoices, beside
# storing the same document plainly.
tvx_bench(recurring_generation recurring_generation_bench.cpp DEPS tvx_bench_support tvx_features_recurring_rules)
