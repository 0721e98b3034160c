# The fiscal devices and the fiscal receipts.
# The other features its libraries use, and those its tests use besides (the invoice windows'
# library, which uses the currencies' windows):
tvx_feature(fiscal USES customers documents invoices products TEST_USES currencies)
