# The fixture's feature delta, whose libraries use no other feature and whose test includes alpha's.
tvx_feature(delta TEST_USES alpha)
