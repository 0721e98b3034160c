# The products filter and picker over 20 000 product names, a tenth of them case variants: the
# filter's case reduction beside sorting the names, free-text search and the picker's name search
# keystroke by keystroke beside one folded substring pass.
tvx_bench(products products_bench.cpp DEPS tvx_bench_support tvx_features_products_windows)
