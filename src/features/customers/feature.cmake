# The customers. It uses no other feature.
tvx_feature(customers)
