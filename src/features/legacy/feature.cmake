# The one-time conversion of the old file-based versions' data.
# Its libraries use no other feature; its tests use these besides (a road test opens the invoices'
# list):
tvx_feature(legacy TEST_USES invoices)
