// The rules of the fixture's feature alpha.
int AlphaRules() { return 3; }
