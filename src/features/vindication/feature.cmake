# Reminders, demands and interest notes.
# The other features its libraries use:
tvx_feature(vindication USES currencies customers documents)
