# The goods dispatched and received notes.
# The other features its libraries use:
tvx_feature(inventory USES currencies customers documents invoices products)
