# The interest notes list over 10 000 notes beside the generated company: opening the list with
# its payment columns beside the bare refill of its select.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
tvx_bench(interest_notes_list interest_notes_list_bench.cpp
          DEPS tvx_bench_support tvx_features_vindication_windows Qt6::Widgets)
