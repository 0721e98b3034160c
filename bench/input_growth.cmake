# Loading a language file and parsing a request at 10 000 and 100 000 keys or items: the time
# grows with the size (10x the input within 15x the time).
tvx_bench(input_growth input_growth_bench.cpp DEPS tvx_network tvx_platform_translation)
