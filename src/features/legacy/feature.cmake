# The one-time conversion of the old file-based versions' data. It uses no other feature.
tvx_feature(legacy)
