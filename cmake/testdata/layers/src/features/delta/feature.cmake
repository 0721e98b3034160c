# The fixture's feature delta, which uses alpha by an include of its tests only.
tvx_feature(delta USES alpha)
