# The VAT sales register. It uses no other feature.
tvx_feature(salesregister)
