# The fixture's feature gamma, which uses beta and, through it, alpha.
if(CASE STREQUAL "undeclared_closure")
  tvx_feature(gamma USES beta)
else()
  tvx_feature(gamma USES alpha beta)
endif()
