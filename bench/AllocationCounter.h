#pragma once

// Heap allocations made by the process so far (operator new is replaced in this benchmark).
long AllocationCount();
