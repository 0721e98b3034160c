# The accounting notes.
# The other features its libraries and their tests use:
tvx_feature(accounting USES currencies customers documents)
