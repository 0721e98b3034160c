# The readers of outside input at two sizes ten times apart (language files, requests, settings,
# language repair, journal changes, CSV import): the time grows with the size.
find_package(ZLIB REQUIRED)
tvx_bench(input_growth input_growth_bench.cpp DEPS tvx_core_network tvx_core_translation tvx_core_base tvx_core_storage tvx_core_data
          ZLIB::ZLIB)
