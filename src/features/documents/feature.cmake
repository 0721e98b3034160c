# What every document shares: its service, its shared rules, frames and rows, the document factory.
# The other features its libraries use:
tvx_feature(documents USES customers)
