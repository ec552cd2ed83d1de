#include "benchsupport.h"

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

double medianMs(const std::function<void()> &run, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

Prompter::Answer SilentPrompter::message(const QString &, Buttons, Icon, const QString &)
{
    return Answer::Ok;
}

std::optional<QString> SilentPrompter::input(const QString &, const QString &, const QString &)
{
    return std::nullopt;
}
