# The fixture's feature alpha, which uses no other feature.
tvx_feature(alpha)
