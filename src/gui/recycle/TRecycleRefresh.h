#pragma once

struct TRecycleResult;

// After rows came back from the bin (or an import was taken out): the cached friends and
// groups are read again, the group trees rebuilt, and every shown list of those tables
// reloaded in place; hidden lists reload when they are next shown.
namespace TRecycleRefresh {

void AfterChange(const TRecycleResult &AResult);

} // namespace TRecycleRefresh
