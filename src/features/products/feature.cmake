# The products and their stock.
# The other features its libraries and their tests use:
tvx_feature(products USES customers documents invoices)
