# The invoice family: the item grid, the invoice windows, their list and payments.
# The other features its libraries use:
tvx_feature(invoices USES currencies customers documents products)
