# The products and their stock.
# The other features its libraries use:
tvx_feature(products USES customers documents)
