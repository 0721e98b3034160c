# The payment documents list over generated companies of two sizes, beside reading the same
# documents and their invoices' stored parts directly.
tvx_bench(payment_documents payment_documents_bench.cpp DEPS tvx_bench_support)
