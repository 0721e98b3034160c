# The backup archives, the local and the online backup. It uses no other feature.
tvx_feature(backup)
