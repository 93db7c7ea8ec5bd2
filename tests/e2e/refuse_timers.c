/* Preloaded into the program by an end-to-end test: every timer asked of Qt through
   QObject::startTimer is refused, as by a platform out of timers. */

int _ZN7QObject10startTimerEiN2Qt9TimerTypeE(void* object, int interval, int type)
{
    (void)object;
    (void)interval;
    (void)type;
    return 0;
}
