# The payment documents: cash slips and transfer forms.
# The other features its libraries and their tests use:
tvx_feature(payments USES currencies customers documents)
