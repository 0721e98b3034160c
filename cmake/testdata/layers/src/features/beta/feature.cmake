# The fixture's feature beta, which uses alpha.
tvx_feature(beta USES alpha)
