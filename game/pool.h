// The list mechanics shared by the three pools: a free list used as a stack
// through next, and a doubly linked active list whose head is the newest record.
#pragma once

#include <cstddef>
#include <cstdint>

// Chains every record into the free list in index order and empties the active list.
template <typename Record, std::size_t N>
void ChainPool(Record (&records)[N], int16_t Record::*marker, Record*& free_head,
               Record*& active_head) {
  for (std::size_t i = 0; i < N; ++i) {
    records[i].*marker = -1;
    records[i].next = i + 1 < N ? &records[i + 1] : nullptr;
    records[i].previous = nullptr;
  }
  free_head = &records[0];
  active_head = nullptr;
}

// Moves the free head to the head of the active list; null when the pool is exhausted.
template <typename Record>
Record* TakeFree(Record*& free_head, Record*& active_head) {
  Record* record = free_head;
  if (!record) return nullptr;
  free_head = record->next;
  record->previous = nullptr;
  record->next = active_head;
  if (active_head) active_head->previous = record;
  active_head = record;
  return record;
}

// Unlinks an active record, marks it free and pushes it on the free list;
// returns the record that followed it in the active list.
template <typename Record>
Record* ReleaseRecord(Record& record, int16_t Record::*marker, Record*& free_head,
                      Record*& active_head) {
  Record* follower = record.next;
  record.*marker = -1;
  if (!record.previous) {
    active_head = follower;
    if (follower) follower->previous = nullptr;
  } else {
    record.previous->next = follower;
    if (follower) follower->previous = record.previous;
  }
  record.previous = nullptr;
  record.next = free_head;
  free_head = &record;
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
