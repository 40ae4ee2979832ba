// Cairn::Scheduler: the framework's list of pending tasks, stepped once per frame by the
// foundation. Not the game's Scheduler of delayed calls: here a task answers each step
// whether it is done, and tasks may add or remove tasks while a step runs.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/time/SchedulerTask.h"

namespace Cairn {

// Owns the pending tasks and asks each once per step. Main thread only.
class Scheduler {
public:
    // An ordered list with an enumeration cursor that stays right while items are removed
    // during a pass, and that leaves items appended during a pass to the next one.
    template <class T>
    class MutableList {
    public:
        // -1 while no pass runs.
        int CurrentIndex() const { return _currentIndex; }
        int Count() const { return static_cast<int>(_items.size()); }
        const T& operator[](int index) const { return _items.at(static_cast<std::size_t>(index)); }

        // Appends; an item added during a pass is first reached by the next pass.
        void Add(T item) { _items.push_back(std::move(item)); }

        // Starts a pass over the items there are now.
        void BeginEnum() {
            _currentIndex = -1;
            _lastIndex = Count();
        }

        // Moves the cursor on; gives the item there and true, or false once the pass is over.
        bool NextItem(T& item) {
            ++_currentIndex;
            if (_currentIndex < _lastIndex) {
                item = _items[static_cast<std::size_t>(_currentIndex)];
                return true;
            }
            return false;
        }

        void EndEnum() {
            _currentIndex = -1;
            _lastIndex = -1;
        }

        // Removes the first item equal to `item`; nothing when there is none.
        void Remove(const T& item) {
            for (std::size_t i = 0; i < _items.size(); ++i) {
                if (_items[i] == item) {
                    RemoveAt(static_cast<int>(i));
                    return;
                }
            }
        }

        // Removes the item at `index`, keeping a running pass in step: a removal at or before
        // the cursor moves it back so the next item is not skipped, and a removal before the
        // end bound moves the bound back. Throws std::out_of_range outside [0, Count).
        void RemoveAt(int index) {
            if (index < 0 || index >= Count()) throw std::out_of_range("MutableList: index out of range");
            _items.erase(_items.begin() + index);
            if (index <= _currentIndex) --_currentIndex;
            if (index < _lastIndex) --_lastIndex;
        }

        // Empties the list and ends a running pass.
        void Clear() {
            _items.clear();
            _currentIndex = -1;
            _lastIndex = -1;
        }

    private:
        std::vector<T> _items;
        int _currentIndex = -1;
        int _lastIndex = -1;
    };

    using TaskPtr = std::shared_ptr<SchedulerTask>;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Appends a task; a null task is ignored.
    void AddTask(TaskPtr task);
    // Removes the task's first occurrence; nothing when it is not in the list.
    void RemoveTask(const TaskPtr& task);

    // One step: asks every task that was in the list when the step began, in order. A task
    // that answers true or throws leaves the list; what it throws is logged as an exception.
    void ProcessScheduledTasks();

    int TaskCount() const { return _scheduledTasks.Count(); }

private:
    MutableList<TaskPtr> _scheduledTasks;
};

} // namespace Cairn
