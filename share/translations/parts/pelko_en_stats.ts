<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Chance</name>
    <message>
        <source>Ошибка в отчёте о сравнении со случайной игрой (позиция %zu)</source>
        <translation>Error in the report of the comparison with random play (position %zu)</translation>
    </message>
    <message>
        <source>В отчёте о сравнении со случайной игрой нет поля &quot;%s&quot;</source>
        <translation>The report of the comparison with random play has no field &quot;%s&quot;</translation>
    </message>
    <message>
        <source>Некорректное значение поля &quot;%s&quot; в отчёте о сравнении со случайной игрой</source>
        <translation>Invalid value of the field &quot;%s&quot; in the report of the comparison with random play</translation>
    </message>
    <message>
        <source>Число испытаний должно быть положительным</source>
        <translation>The number of trials must be positive</translation>
    </message>
    <message>
        <source>Сравнение со случайной игрой прервано</source>
        <translation>The comparison with random play was stopped</translation>
    </message>
    <message>
        <source>Результат не отличается от случайной игры</source>
        <translation>The result does not differ from random play</translation>
    </message>
    <message>
        <source>Результат не отличается от случайной игры (проверено вариантов: %d)</source>
        <translation>The result does not differ from random play (variants tried: %d)</translation>
    </message>
    <message>
        <source>Результат лучше случайной игры (p &lt; %s)</source>
        <translation>The result is better than random play (p &lt; %s)</translation>
    </message>
    <message>
        <source>Результат лучше случайной игры (p = %s)</source>
        <translation>The result is better than random play (p = %s)</translation>
    </message>
    <message>
        <source>Результат лучше случайной игры (p &lt; %s с поправкой Холма, проверено вариантов: %d)</source>
        <translation>The result is better than random play (p &lt; %s with Holm&apos;s adjustment, variants tried: %d)</translation>
    </message>
    <message>
        <source>Результат лучше случайной игры (p = %s с поправкой Холма, проверено вариантов: %d)</source>
        <translation>The result is better than random play (p = %s with Holm&apos;s adjustment, variants tried: %d)</translation>
    </message>
    <message>
        <source>Некорректный тираж %d</source>
        <translation>Invalid draw %d</translation>
    </message>
    <message>
        <source>Некорректная ставка на тираж %d</source>
        <translation>Invalid stake on draw %d</translation>
    </message>
</context>
<context>
    <name>NumbersPick</name>
    <message>
        <source>В выделенном диапазоне нет значений для фильтра!</source>
        <translation>The selected range holds no values for the filter!</translation>
    </message>
</context>
<context>
    <name>PrefetchFiles</name>
    <message>
        <source>Имя файла: %s</source>
        <translation>File name: %s</translation>
    </message>
    <message>
        <source>Ошибка создания файла данных для полного набора вариантов!</source>
        <translation>Error creating the data file of the full combination set!</translation>
    </message>
    <message>
        <source>Ошибка открытия файла данных для полного набора вариантов!</source>
        <translation>Error opening the data file of the full combination set!</translation>
    </message>
    <message>
        <source>Создание файла предварительной выборки %s...</source>
        <translation>Creating the prefetch file %s...</translation>
    </message>
    <message>
        <source>Создание файлов для полного набора комбинаций...</source>
        <translation>Creating the files of the full combination set...</translation>
    </message>
</context>
<context>
    <name>StatGroups</name>
    <message>
        <source>Числа тиража</source>
        <translation>Numbers of the draw</translation>
    </message>
    <message>
        <source>Сумма чисел тиража</source>
        <translation>Sum of the draw&apos;s numbers</translation>
    </message>
    <message>
        <source>Разности между числами тиража</source>
        <translation>Differences between the draw&apos;s numbers</translation>
    </message>
    <message>
        <source>Каналы (группы чисел)</source>
        <translation>Channels (groups of numbers)</translation>
    </message>
    <message>
        <source>Матрица тиража</source>
        <translation>Draw matrix</translation>
    </message>
    <message>
        <source>Сегменты матрицы тиража</source>
        <translation>Segments of the draw matrix</translation>
    </message>
    <message>
        <source>Последовательности чисел в одном тираже</source>
        <translation>Sequences of numbers within one draw</translation>
    </message>
    <message>
        <source>Повторяющиеся числа в нескольких тиражах</source>
        <translation>Numbers repeated across several draws</translation>
    </message>
    <message>
        <source>Серии (цепочки) значений</source>
        <translation>Series (runs) of values</translation>
    </message>
    <message>
        <source>Периоды повторения значений</source>
        <translation>Repeat periods of values</translation>
    </message>
    <message>
        <source>Переходы (изменения) значений между тиражами</source>
        <translation>Transitions (changes) of values between draws</translation>
    </message>
    <message>
        <source>Характеристическое число Сигмы</source>
        <translation>Sigma characteristic number</translation>
    </message>
    <message>
        <source>Методы шинковки</source>
        <translation>Shredding methods</translation>
    </message>
</context>
<context>
    <name>StatList</name>
    <message>
        <source>Не выбран метод расчета статистики (cb: %s)!</source>
        <translation>No statistic method is selected (cb: %s)!</translation>
    </message>
    <message>
        <source>Ошибка загрузки списка фильтров!</source>
        <translation>Error loading the list of filters!</translation>
    </message>
    <message>
        <source>Ошибка сохранения списка фильтров!</source>
        <translation>Error saving the list of filters!</translation>
    </message>
</context>
<context>
    <name>StatMethods</name>
    <message>
        <source>Переходы чисел между 2 тиражами без учета позиции</source>
        <translation>Transitions of numbers between 2 draws, any position</translation>
    </message>
    <message>
        <source>Переходы чисел между 2 тиражами с учетом позиции</source>
        <translation>Transitions of numbers between 2 draws, by position</translation>
    </message>
    <message>
        <source>Переходы чисел между 2 тиражами в %d позиции</source>
        <translation>Transitions of numbers between 2 draws in position %d</translation>
    </message>
    <message>
        <source>Переходы чисел между 3 тиражами с учетом позиции</source>
        <translation>Transitions of numbers between 3 draws, by position</translation>
    </message>
    <message>
        <source>Переходы чисел между 3 тиражами в %d позиции</source>
        <translation>Transitions of numbers between 3 draws in position %d</translation>
    </message>
    <message>
        <source>Переходы каналов между 2 тиражами без учета позиции</source>
        <translation>Transitions of channels between 2 draws, any position</translation>
    </message>
    <message>
        <source>Переходы каналов между 2 тиражами с учетом позиции</source>
        <translation>Transitions of channels between 2 draws, by position</translation>
    </message>
    <message>
        <source>Переходы каналов между 2 тиражами в %d позиции</source>
        <translation>Transitions of channels between 2 draws in position %d</translation>
    </message>
    <message>
        <source>Переходы каналов между 3 тиражами с учетом позиции</source>
        <translation>Transitions of channels between 3 draws, by position</translation>
    </message>
    <message>
        <source>Переходы каналов между 3 тиражами в %d позиции</source>
        <translation>Transitions of channels between 3 draws in position %d</translation>
    </message>
    <message>
        <source>Переходы кол-ва чисел в %d канале между 2 тиражами</source>
        <translation>Transitions of the count of numbers in channel %d between 2 draws</translation>
    </message>
    <message>
        <source>Переходы кол-ва чисел в %d канале между 3 тиражами</source>
        <translation>Transitions of the count of numbers in channel %d between 3 draws</translation>
    </message>
    <message>
        <source>Переходы чисел в пределах каналов (все)</source>
        <translation>Transitions of numbers within channels (all)</translation>
    </message>
    <message>
        <source>Переходы чисел в пределах каналов (N-M, удачные)</source>
        <translation>Transitions of numbers within channels (N-M, successful)</translation>
    </message>
    <message>
        <source>Переходы чисел в пределах каналов (N-0, не удачные)</source>
        <translation>Transitions of numbers within channels (N-0, unsuccessful)</translation>
    </message>
    <message>
        <source>Переходы чисел в пределах каналов (количество)</source>
        <translation>Transitions of numbers within channels (count)</translation>
    </message>
    <message>
        <source>Переходы сегментов между 2 тиражами без учета позиции</source>
        <translation>Transitions of segments between 2 draws, any position</translation>
    </message>
    <message>
        <source>Переходы сегментов между 2 тиражами с учетом позиции</source>
        <translation>Transitions of segments between 2 draws, by position</translation>
    </message>
    <message>
        <source>Переходы сегментов между 2 тиражами в %d позиции</source>
        <translation>Transitions of segments between 2 draws in position %d</translation>
    </message>
    <message>
        <source>Переходы сегментов между 3 тиражами с учетом позиции</source>
        <translation>Transitions of segments between 3 draws, by position</translation>
    </message>
    <message>
        <source>Переходы сегментов между 3 тиражами в %d позиции</source>
        <translation>Transitions of segments between 3 draws in position %d</translation>
    </message>
    <message>
        <source>Переходы кол-ва чисел в %d сегменте между 2 тиражами</source>
        <translation>Transitions of the count of numbers in segment %d between 2 draws</translation>
    </message>
    <message>
        <source>Переходы кол-ва чисел в %d сегменте между 3 тиражами</source>
        <translation>Transitions of the count of numbers in segment %d between 3 draws</translation>
    </message>
    <message>
        <source>Сочетания из %0:d каналов по всем числам тиража</source>
        <translation>Combinations of %0:d channels over all numbers of the draw</translation>
    </message>
    <message>
        <source>Сочетания из %0:d каналов по соседним числам</source>
        <translation>Combinations of %0:d channels over adjacent numbers</translation>
    </message>
    <message>
        <source>Каналы</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>Количество чисел в канале</source>
        <translation>Count of numbers in a channel</translation>
    </message>
    <message>
        <source>Количество каналов в тираже</source>
        <translation>Count of channels in the draw</translation>
    </message>
    <message>
        <source>Количество чисел в %0:d канале</source>
        <translation>Count of numbers in channel %0:d</translation>
    </message>
    <message>
        <source>Сочетания из %0:d разностей между числами</source>
        <translation>Combinations of %0:d differences between numbers</translation>
    </message>
    <message>
        <source>Все разности между соседними позициями</source>
        <translation>All differences between adjacent positions</translation>
    </message>
    <message>
        <source>Максимальная разность между соседними позициями</source>
        <translation>Largest difference between adjacent positions</translation>
    </message>
    <message>
        <source>Разность между минимальным и максимальным числом</source>
        <translation>Difference between the smallest and the largest number</translation>
    </message>
    <message>
        <source>Одинаковые разности между соседними позициями</source>
        <translation>Equal differences between adjacent positions</translation>
    </message>
    <message>
        <source>Количество одинаковых разностей между соседними позициями</source>
        <translation>Count of equal differences between adjacent positions</translation>
    </message>
    <message>
        <source>Сочетания из %0:d столбцов по всем числам тиража</source>
        <translation>Combinations of %0:d columns over all numbers of the draw</translation>
    </message>
    <message>
        <source>Сочетания из %0:d столбцов по соседним числам</source>
        <translation>Combinations of %0:d columns over adjacent numbers</translation>
    </message>
    <message>
        <source>Сочетания из %0:d строк по всем числам тиража</source>
        <translation>Combinations of %0:d rows over all numbers of the draw</translation>
    </message>
    <message>
        <source>Сочетания из %0:d строк по соседним числам</source>
        <translation>Combinations of %0:d rows over adjacent numbers</translation>
    </message>
    <message>
        <source>Столбцы матрицы (не пустые)</source>
        <translation>Matrix columns (non-empty)</translation>
    </message>
    <message>
        <source>Строки матрицы (не пустые)</source>
        <translation>Matrix rows (non-empty)</translation>
    </message>
    <message>
        <source>Количество чисел в столбце матрицы</source>
        <translation>Count of numbers in a matrix column</translation>
    </message>
    <message>
        <source>Количество чисел в строке матрицы</source>
        <translation>Count of numbers in a matrix row</translation>
    </message>
    <message>
        <source>Количество не пустых столбцов в матрице</source>
        <translation>Count of non-empty matrix columns</translation>
    </message>
    <message>
        <source>Количество не пустых строк в матрице</source>
        <translation>Count of non-empty matrix rows</translation>
    </message>
    <message>
        <source>Сочетания столбцов матрицы</source>
        <translation>Combinations of matrix columns</translation>
    </message>
    <message>
        <source>Сочетания строк матрицы</source>
        <translation>Combinations of matrix rows</translation>
    </message>
    <message>
        <source>Столбцы матрицы со смежными числами</source>
        <translation>Matrix columns with adjacent numbers</translation>
    </message>
    <message>
        <source>Строки матрицы со смежными числами</source>
        <translation>Matrix rows with adjacent numbers</translation>
    </message>
    <message>
        <source>Количество столбцов матрицы со смежными числами</source>
        <translation>Count of matrix columns with adjacent numbers</translation>
    </message>
    <message>
        <source>Количество строк матрицы со смежными числами</source>
        <translation>Count of matrix rows with adjacent numbers</translation>
    </message>
    <message>
        <source>Количество чисел в %0:d столбце матрицы</source>
        <translation>Count of numbers in matrix column %0:d</translation>
    </message>
    <message>
        <source>Количество чисел в %0:d строке матрицы</source>
        <translation>Count of numbers in matrix row %0:d</translation>
    </message>
    <message>
        <source>Сочетания из %0:d чисел по всем числам тиража</source>
        <translation>Combinations of %0:d numbers over all numbers of the draw</translation>
    </message>
    <message>
        <source>Сочетания из %0:d соседних чисел тиража</source>
        <translation>Combinations of %0:d adjacent numbers of the draw</translation>
    </message>
    <message>
        <source>Сочетания из %0:d чисел тиража по возрастанию</source>
        <translation>Combinations of %0:d numbers of the draw in ascending order</translation>
    </message>
    <message>
        <source>Сочетания из 2-х чисел тиража начиная с %0:d позиции</source>
        <translation>Combinations of 2 numbers of the draw from position %0:d</translation>
    </message>
    <message>
        <source>Сочетания из 3-х чисел тиража начиная с %0:d позиции</source>
        <translation>Combinations of 3 numbers of the draw from position %0:d</translation>
    </message>
    <message>
        <source>Сочетания из 4-х чисел тиража начиная с %0:d позиции</source>
        <translation>Combinations of 4 numbers of the draw from position %0:d</translation>
    </message>
    <message>
        <source>Числа тиража</source>
        <translation>Numbers of the draw</translation>
    </message>
    <message>
        <source>Цифры тиража</source>
        <translation>Digits of the draw</translation>
    </message>
    <message>
        <source>Количество четных чисел в тираже (Ч:Н)</source>
        <translation>Count of even numbers in the draw (E:O)</translation>
    </message>
    <message>
        <source>Четные и нечетные числа в тираже (Чн..нЧ)</source>
        <translation>Even and odd numbers in the draw (Eo..oE)</translation>
    </message>
    <message>
        <source>Количество чисел из первой половины диапазона (1П:2П)</source>
        <translation>Count of numbers from the first half of the range (1H:2H)</translation>
    </message>
    <message>
        <source>Числа из первой половины диапазона (12..12)</source>
        <translation>Numbers from the first half of the range (12..12)</translation>
    </message>
    <message>
        <source>Количество простых чисел (П:С)</source>
        <translation>Count of prime numbers (P:C)</translation>
    </message>
    <message>
        <source>Простые и составные числа (ПС..СП)</source>
        <translation>Prime and composite numbers (PC..CP)</translation>
    </message>
    <message>
        <source>Число в %0:d позиции тиража</source>
        <translation>Number in position %0:d of the draw</translation>
    </message>
    <message>
        <source>Extra (Bonus, Star...) - число (!без фильтра!)</source>
        <translation>Extra (Bonus, Star...) - number (!no filter!)</translation>
    </message>
    <message>
        <source>Периоды повторения чисел</source>
        <translation>Repeat periods of numbers</translation>
    </message>
    <message>
        <source>Периоды повторения каналов</source>
        <translation>Repeat periods of channels</translation>
    </message>
    <message>
        <source>Периоды повторения сегментов</source>
        <translation>Repeat periods of segments</translation>
    </message>
    <message>
        <source>Повторяющиеся числа в 2-х тиражах через %d тираж(а)</source>
        <translation>Numbers repeated in 2 draws %d draw(s) apart</translation>
    </message>
    <message>
        <source>Количество повторов в 2-х тиражах через %d тираж(а)</source>
        <translation>Count of repeats in 2 draws %d draw(s) apart</translation>
    </message>
    <message>
        <source>Данные предыдущего тиража %s</source>
        <translation>Numbers of the previous draw %s</translation>
    </message>
    <message>
        <source>Количество совпадений &quot;значений %s&quot;</source>
        <translation>Count of matches of &quot;values %s&quot;</translation>
    </message>
    <message>
        <source>Повторяющиеся числа в 2-х тиражах подряд</source>
        <translation>Numbers repeated in 2 draws in a row</translation>
    </message>
    <message>
        <source>Повторяющиеся числа в 3-х тиражах подряд</source>
        <translation>Numbers repeated in 3 draws in a row</translation>
    </message>
    <message>
        <source>Повторяющиеся числа не более чем в 2-х тиражах</source>
        <translation>Numbers repeated in no more than 2 draws</translation>
    </message>
    <message>
        <source>Количество повторов в 2-х тиражах подряд</source>
        <translation>Count of repeats in 2 draws in a row</translation>
    </message>
    <message>
        <source>Количество повторов в 3-х тиражах подряд</source>
        <translation>Count of repeats in 3 draws in a row</translation>
    </message>
    <message>
        <source>Количество повторов не более чем в 2-х тиражах</source>
        <translation>Count of repeats in no more than 2 draws</translation>
    </message>
    <message>
        <source>Сочетания из %0:d сегментов по всем числам тиража</source>
        <translation>Combinations of %0:d segments over all numbers of the draw</translation>
    </message>
    <message>
        <source>Сочетания из %0:d сегментов по соседним числам</source>
        <translation>Combinations of %0:d segments over adjacent numbers</translation>
    </message>
    <message>
        <source>Сегменты матрицы</source>
        <translation>Matrix segments</translation>
    </message>
    <message>
        <source>Количество чисел в сегменте матрицы</source>
        <translation>Count of numbers in a matrix segment</translation>
    </message>
    <message>
        <source>Количество не пустых сегментов в матрице</source>
        <translation>Count of non-empty matrix segments</translation>
    </message>
    <message>
        <source>Количество чисел в %0:d сегменте матрицы</source>
        <translation>Count of numbers in matrix segment %0:d</translation>
    </message>
    <message>
        <source>Длина последовательности в тираже</source>
        <translation>Length of a sequence in the draw</translation>
    </message>
    <message>
        <source>Количество последовательностей в тираже</source>
        <translation>Count of sequences in the draw</translation>
    </message>
    <message>
        <source>Макс. длина последовательности в тираже</source>
        <translation>Max. length of a sequence in the draw</translation>
    </message>
    <message>
        <source>Повторы чисел в нескольких тиражах подряд</source>
        <translation>Repeats of numbers in several draws in a row</translation>
    </message>
    <message>
        <source>Интервалы между повторениями чисел</source>
        <translation>Intervals between repeats of numbers</translation>
    </message>
    <message>
        <source>Повторы каналов в нескольких тиражах подряд</source>
        <translation>Repeats of channels in several draws in a row</translation>
    </message>
    <message>
        <source>Интервалы между повторениями каналов</source>
        <translation>Intervals between repeats of channels</translation>
    </message>
    <message>
        <source>Повторы сегментов в нескольких тиражах подряд</source>
        <translation>Repeats of segments in several draws in a row</translation>
    </message>
    <message>
        <source>Интервалы между повторениями сегментов</source>
        <translation>Intervals between repeats of segments</translation>
    </message>
    <message>
        <source>Метод шинковки %0:d: %%s</source>
        <translation>Shredding method %0:d: %%s</translation>
    </message>
    <message>
        <source>Число Сигмы 1 (только разность)</source>
        <translation>Sigma number 1 (difference only)</translation>
    </message>
    <message>
        <source>Число Сигмы 2 (разность + сложение, если {0,1})</source>
        <translation>Sigma number 2 (difference + addition if {0,1})</translation>
    </message>
    <message>
        <source>Числа Сигмы 3 (динамический, только фильтр)</source>
        <translation>Sigma numbers 3 (dynamic, filter only)</translation>
    </message>
    <message>
        <source>Сумма тиража: все значения</source>
        <translation>Draw sum: all values</translation>
    </message>
    <message>
        <source>Сумма тиража: диапазон %d (%d/%d)</source>
        <translation>Draw sum: range %d (%d/%d)</translation>
    </message>
    <message>
        <source>Сумма тиража: изменения (точно)</source>
        <translation>Draw sum: changes (exact)</translation>
    </message>
    <message>
        <source>Сумма тиража: изменения (диапазон)</source>
        <translation>Draw sum: changes (range)</translation>
    </message>
    <message>
        <source>Сумма тиража: направление изменения</source>
        <translation>Draw sum: direction of change</translation>
    </message>
    <message>
        <source>Сумма тиража: только четные</source>
        <translation>Draw sum: even numbers only</translation>
    </message>
    <message>
        <source>Сумма тиража: только простые</source>
        <translation>Draw sum: prime numbers only</translation>
    </message>
    <message>
        <source>Сумма двух чисел тиража равна третьему числу</source>
        <translation>Sum of two numbers of the draw equals a third</translation>
    </message>
</context>
<context>
    <name>StatTable</name>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Количество</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>Кол-во в %</source>
        <translation>Count %</translation>
    </message>
    <message>
        <source>Норма</source>
        <translation>Norm</translation>
    </message>
    <message>
        <source>Отклонение</source>
        <translation>Deviation</translation>
    </message>
    <message>
        <source>Откл-ие в %</source>
        <translation>Deviation %</translation>
    </message>
    <message>
        <source>Глубина</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Глубина в %</source>
        <translation>Depth %</translation>
    </message>
    <message>
        <source>Вес</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Посл. тираж</source>
        <translation>Last draw</translation>
    </message>
    <message>
        <source>Период min</source>
        <translation>Period min</translation>
    </message>
    <message>
        <source>Период</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Период max</source>
        <translation>Period max</translation>
    </message>
    <message>
        <source>Ожд. ПРД</source>
        <translation>Exp. PRD</translation>
    </message>
    <message>
        <source>Ожд. СТФ</source>
        <translation>Exp. STF</translation>
    </message>
    <message>
        <source>Ожд. КРН</source>
        <translation>Exp. KRN</translation>
    </message>
    <message>
        <source>Факт</source>
        <translation>Actual</translation>
    </message>
    <message>
        <source>+/- ПРД</source>
        <translation>+/- PRD</translation>
    </message>
    <message>
        <source>+/- СТФ</source>
        <translation>+/- STF</translation>
    </message>
    <message>
        <source>+/- КРН</source>
        <translation>+/- KRN</translation>
    </message>
    <message>
        <source>Анализ тиражей и расчет статистики...</source>
        <translation>Analysing draws and computing the statistics...</translation>
    </message>
    <message>
        <source>Фактические данные</source>
        <translation>Actual data</translation>
    </message>
    <message>
        <source>Все возможные комбинации</source>
        <translation>All possible combinations</translation>
    </message>
</context>
<context>
    <name>SumDistribution</name>
    <message>
        <source>Диапазон %d (от %s и выше по оси Y) - суммы %d-%d</source>
        <translation>Range %d (%s and above on the Y axis) - sums %d-%d</translation>
    </message>
</context>
</TS>
