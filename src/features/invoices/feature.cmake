# The invoice family: the item grid, the invoice windows, their list and payments.
# The other features its libraries and their tests use:
tvx_feature(invoices USES currencies customers documents products)
