# The recurring invoices.
# The other features its libraries and their tests use:
tvx_feature(recurring USES customers documents invoices products)
