# Saving and loading a large store, beside raw file I/O and zlib on the same bytes.
find_package(ZLIB REQUIRED)
tvx_bench(storage storage_bench.cpp DEPS tvx_core_storage ZLIB::ZLIB)
