# The item grid: loading a large invoice into its rows, and an edit of its last line.
tvx_bench(invoice_grid invoice_grid_bench.cpp DEPS tvx_features_invoices_rules)
