/*
 * Declares FakeMid() alone, so includers do not pull in the low fake.
 */
#pragma once
int FakeMid();
