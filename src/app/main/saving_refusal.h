// The refusal to write the company's files after a load of a company failed half-way.
#pragma once

// The store holds what a failed load of a company left (emptied, or part of its data): the
// company's files may not be written until a company is loaded whole again (SavingRefusal tells).
void SetCompanyLoadFailed(bool failed);
