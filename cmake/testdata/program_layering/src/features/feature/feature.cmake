# The fixture's feature, which uses no other feature.
tvx_feature(feature)
