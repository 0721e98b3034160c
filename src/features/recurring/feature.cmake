# The recurring invoices.
# The other features its libraries use:
tvx_feature(recurring USES customers documents invoices products)
