# The totals of a large invoice in one pass over its lines, beside one pass of line amounts.
tvx_bench(invoice_totals invoice_totals_bench.cpp DEPS tvx_core_data)
