# The currencies and their exchange rates. It uses no other feature.
tvx_feature(currencies)
