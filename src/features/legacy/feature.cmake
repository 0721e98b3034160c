# The one-time conversion of the old file-based versions' data.
# The other features its libraries and their tests use (a road test opens the invoices' list):
tvx_feature(legacy USES invoices)
