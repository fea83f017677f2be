#pragma once
// The program's static objects are built in a fixed order across its source
// files, and destroyed in the reverse order: the common library's texts, the
// recent-changes text, the application object, the pack texts, then the
// catalogue. Each definition carries the rank of its group.

#if defined(__GNUC__)
#define QM_STATIC_RANK(rank) __attribute__((init_priority(rank)))
#else
#define QM_STATIC_RANK(rank)
#endif

#define QM_STATIC_RANK_COMMON QM_STATIC_RANK(1001)
#define QM_STATIC_RANK_SOFTWARE_CHANGES QM_STATIC_RANK(1002)
#define QM_STATIC_RANK_APP QM_STATIC_RANK(1003)
#define QM_STATIC_RANK_PACK_TEXTS QM_STATIC_RANK(1004)
#define QM_STATIC_RANK_CATALOGUE QM_STATIC_RANK(1005)
