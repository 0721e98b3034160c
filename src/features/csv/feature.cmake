# The CSV exchange of the lists' data. It uses no other feature.
tvx_feature(csv)
