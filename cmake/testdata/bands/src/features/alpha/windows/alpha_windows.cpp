// The windows of the fixture's feature alpha.
int AlphaWindows() { return 4; }
