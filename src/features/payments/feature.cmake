# The payment documents: cash slips and transfer forms.
# The other features its libraries use:
tvx_feature(payments USES currencies customers documents)
