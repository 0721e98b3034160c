# The readers of outside input at two sizes ten times apart (language files, requests, settings,
# language repair, journal changes, CSV import): the time grows with the size.
find_package(ZLIB REQUIRED)
tvx_bench(input_growth input_growth_bench.cpp DEPS tvx_network tvx_platform_translation tvx_base tvx_storage tvx_data
          ZLIB::ZLIB)
