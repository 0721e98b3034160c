# Reminders, demands and interest notes.
# The other features its libraries and their tests use:
tvx_feature(vindication USES currencies customers documents)
