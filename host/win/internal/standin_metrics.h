// Another display for a test: a system metric set here answers GetSystemMetrics until cleared.
#pragma once

namespace standin {
void setSystemMetric(int index, int value);
void clearSystemMetrics();
}  // namespace standin
