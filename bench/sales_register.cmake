# The sales register of one month and the all-invoices list over the generated company, beside
# reading the register's documents from the store's tables and indexes directly.
tvx_bench(sales_register sales_register_bench.cpp DEPS tvx_bench_support)
