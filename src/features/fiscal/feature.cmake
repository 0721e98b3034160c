# The fiscal devices and the fiscal receipts.
# The other features its libraries and their tests use:
tvx_feature(fiscal USES currencies customers documents invoices products)
