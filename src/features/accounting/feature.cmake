# The accounting notes.
# The other features its libraries use:
tvx_feature(accounting USES currencies customers documents)
