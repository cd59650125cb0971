// The list mechanics shared by the three pools: a free list used as a stack
// through next, and a doubly linked active list whose head is the newest record.
#pragma once

#include <cstddef>
#include <cstdint>

// Chains every record into the free list in index order and empties the active list.
template <typename Record, std::size_t N>
void ChainPool(Record (&records)[N], int16_t Record::*marker, Record*& freeHead,
               Record*& activeHead) {
  for (std::size_t i = 0; i < N; ++i) {
    records[i].*marker = -1;
    records[i].next = i + 1 < N ? &records[i + 1] : nullptr;
    records[i].previous = nullptr;
  }
  freeHead = &records[0];
  activeHead = nullptr;
}

// Moves the free head to the head of the active list; null when the pool is exhausted.
template <typename Record>
Record* TakeFree(Record*& freeHead, Record*& activeHead) {
  Record* record = freeHead;
  if (!record) return nullptr;
  freeHead = record->next;
  record->previous = nullptr;
  record->next = activeHead;
  if (activeHead) activeHead->previous = record;
  activeHead = record;
  return record;
}

// Unlinks an active record, marks it free and pushes it on the free list;
// returns the record that followed it in the active list.
template <typename Record>
Record* ReleaseRecord(Record& record, int16_t Record::*marker, Record*& freeHead,
                      Record*& activeHead) {
  Record* follower = record.next;
  record.*marker = -1;
  if (!record.previous) {
    activeHead = follower;
    if (follower) follower->previous = nullptr;
  } else {
    record.previous->next = follower;
    if (follower) follower->previous = record.previous;
  }
  record.previous = nullptr;
  record.next = freeHead;
  freeHead = &record;
  return follower;
}

// Moves every record of an active list by its velocity over one frame, except
// those already past their limit, which are released unmoved.
template <typename Record, typename Beyond>
void MoveOrRelease(Record* head, float seconds, Beyond beyond, Record* (*release)(Record&)) {
  for (Record* record = head; record;) {
    if (beyond(*record)) {
      record = release(*record);
      continue;
    }
    record->x += record->vx * seconds;
    record->y += record->vy * seconds;
    record->z += record->vz * seconds;
    record = record->next;
  }
}
