// The windows of the fixture's feature beta, on alpha's.
int BetaWindows() { return 5; }
