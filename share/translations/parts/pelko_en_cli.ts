<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Cli</name>
    <message>
        <source>Архив тиражей пуст!</source>
        <translation>The draw archive is empty!</translation>
    </message>
    <message>
        <source>Смещение %d вне архива: допускается 0..%d</source>
        <translation>Offset %d is outside the archive: 0..%d allowed</translation>
    </message>
    <message>
        <source>Ошибка: %s
</source>
        <translation>Error: %s
</translation>
    </message>
    <message>
        <source>%s Да
</source>
        <translation>%s Yes
</translation>
    </message>
    <message>
        <source>Перевод на язык &quot;%s&quot; не установлен.</source>
        <translation>The translation into &quot;%s&quot; is not installed.</translation>
    </message>
    <message>
        <source>Эта сборка знает только русский язык (--lang %s).</source>
        <translation>This build knows Russian only (--lang %s).</translation>
    </message>
    <message>
        <source>--out: ожидается файл .csv, а не &quot;%s&quot;</source>
        <translation>--out: a .csv file expected, not &quot;%s&quot;</translation>
    </message>
    <message>
        <source>Ошибка записи в файл &quot;%s&quot;!</source>
        <translation>Error writing the file &quot;%s&quot;!</translation>
    </message>
    <message>
        <source>Эта сборка не рисует графики: укажите файл .csv (%s)</source>
        <translation>This build draws no charts: give a .csv file (%s)</translation>
    </message>
    <message>
        <source>Тираж № %d не найден в архиве тиражей!</source>
        <translation>Draw No. %d is not in the draw archive!</translation>
    </message>
    <message>
        <source>--proxy: ожидается HOST:PORT с портом 1..65535, а не &quot;%s&quot;</source>
        <translation>--proxy: HOST:PORT with a port 1..65535 expected, not &quot;%s&quot;</translation>
    </message>
    <message>
        <source>Загрузка остановлена
</source>
        <translation>Download stopped
</translation>
    </message>
    <message>
        <source>--out: ожидается файл .png, .svg или .csv, а не &quot;%s&quot;</source>
        <translation>--out: a .png, .svg or .csv file expected, not &quot;%s&quot;</translation>
    </message>
    <message>
        <source>Неизвестный метод расчета статистики: %s!</source>
        <translation>Unknown statistic method: %s!</translation>
    </message>
    <message>
        <source>Метод %s не строит графика!</source>
        <translation>Method %s draws no graph!</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Строка рейтинга %d не найдена (всего строк: %zu)</source>
        <translation>Rating row %d not found (rows: %zu)</translation>
    </message>
    <message>
        <source>Сценарий пуст.</source>
        <translation>The scenario is empty.</translation>
    </message>
    <message>
        <source>Архив тиражей пуст.</source>
        <translation>The draw archive is empty.</translation>
    </message>
    <message>
        <source>
Журнал: %s
</source>
        <translation>
Log: %s
</translation>
    </message>
    <message>
        <source>Ставок сделано: %d
</source>
        <translation>Stakes made: %d
</translation>
    </message>
    <message>
        <source>Проверено: %d
</source>
        <translation>Checked: %d
</translation>
    </message>
    <message>
        <source>Строк рейтинга: %d
</source>
        <translation>Rating rows: %d
</translation>
    </message>
    <message>
        <source>Количество тестов должно быть от 1 до %d.</source>
        <translation>The number of tests must be from 1 to %d.</translation>
    </message>
    <message>
        <source>Укажите либо --matches УСЛОВИЕ, либо --all</source>
        <translation>Give either --matches CONDITION or --all</translation>
    </message>
    <message>
        <source>Некорректное условие: &quot;%s&quot;! (=N, &gt;N, &gt;=N, &lt;N, &lt;=N; N от 0 до 6)</source>
        <translation>Invalid condition: &quot;%s&quot;! (=N, &gt;N, &gt;=N, &lt;N, &lt;=N; N from 0 to 6)</translation>
    </message>
    <message>
        <source>Неизвестная колонка рейтинга: &quot;%s&quot;!</source>
        <translation>Unknown rating column: &quot;%s&quot;!</translation>
    </message>
    <message>
        <source>Ошибка записи в файл &quot;%s&quot;!

%s</source>
        <translation>Error writing the file &quot;%s&quot;!

%s</translation>
    </message>
    <message>
        <source>Список регулярных ставок пуст!</source>
        <translation>The list of regular stakes is empty!</translation>
    </message>
    <message>
        <source>Запись со индексом %d в файле данных не найдена!</source>
        <translation>The record with index %d is not in the data file!</translation>
    </message>
    <message>
        <source>Укажите --start или --last-draw!</source>
        <translation>Give --start or --last-draw!</translation>
    </message>
    <message>
        <source>Укажите номера регулярных ставок!</source>
        <translation>Give the numbers of the regular stakes!</translation>
    </message>
    <message>
        <source>Количество тестов должно быть от 1 до %d!</source>
        <translation>The number of tests must be from 1 to %d!</translation>
    </message>
    <message>
        <source>Некорректное занчение номера столбца сортировки (%d)</source>
        <translation>Invalid sort column number (%d)</translation>
    </message>
    <message>
        <source>Некорректный список групп: </source>
        <translation>Invalid list of groups: </translation>
    </message>
    <message>
        <source>Некорректный номер группы: %d</source>
        <translation>Invalid group number: %d</translation>
    </message>
    <message>
        <source>Метод не вычисляется для отдельных комбинаций: </source>
        <translation>The method is not computed for single combinations: </translation>
    </message>
    <message>
        <source>В таблице статистики нет выбранных значений: </source>
        <translation>The statistics table has no selected values: </translation>
    </message>
    <message>
        <source>Сценарий %d не найден в online-каталоге.</source>
        <translation>Scenario %d was not found in the online catalogue.</translation>
    </message>
    <message>
        <source>Сценарий с названием &quot;%s&quot; уже есть в online-каталоге.</source>
        <translation>A scenario titled &quot;%s&quot; is already in the online catalogue.</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить сценарий &quot;%s&quot;?</source>
        <translation>Do you really want to delete the scenario &quot;%s&quot;?</translation>
    </message>
    <message>
        <source>Система %d не найдена в каталоге систем.</source>
        <translation>System %d is not in the systems catalogue.</translation>
    </message>
    <message>
        <source>загружена</source>
        <translation>downloaded</translation>
    </message>
    <message>
        <source>не загружена</source>
        <translation>not downloaded</translation>
    </message>
    <message>
        <source>Номер</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Автор</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Чисел</source>
        <translation>Numbers</translation>
    </message>
    <message>
        <source>Блок</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>Комбинаций</source>
        <translation>Combinations</translation>
    </message>
    <message>
        <source>Создана</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>Загрузок</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Ссылка</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Своя</source>
        <translation>Mine</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Гарантия</source>
        <translation>Guarantee</translation>
    </message>
    <message>
        <source>Описание</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить систему &quot;%s&quot;?</source>
        <translation>Do you really want to delete the system &quot;%s&quot;?</translation>
    </message>
    <message>
        <source>K не может быть больше M</source>
        <translation>K cannot be greater than M</translation>
    </message>
    <message>
        <source>Система с гарантией &quot;%d при %d&quot; для %d чисел не построена.</source>
        <translation>No system guaranteeing &quot;%d if %d&quot; for %d numbers was made.</translation>
    </message>
    <message>
        <source>Комбинаций: %zu</source>
        <translation>Combinations: %zu</translation>
    </message>
    <message>
        <source>Жадный алгоритм: %zu</source>
        <translation>Greedy algorithm: %zu</translation>
    </message>
    <message>
        <source>Граница Шёнхейма: %llu</source>
        <translation>Schoenheim bound: %llu</translation>
    </message>
    <message>
        <source>Гарантия: %s</source>
        <translation>Guarantee: %s</translation>
    </message>
    <message>
        <source>Список комбинаций пуст.</source>
        <translation>The combination list is empty.</translation>
    </message>
    <message>
        <source>Сводка запуска: %s
</source>
        <translation>Run summary: %s
</translation>
    </message>
    <message>
        <source>Сравнение со случайной игрой</source>
        <translation>Comparison with random play</translation>
    </message>
    <message>
        <source>Тиражей: %lld
</source>
        <translation>Draws: %lld
</translation>
    </message>
    <message>
        <source>Ставок: %lld
</source>
        <translation>Stakes: %lld
</translation>
    </message>
    <message>
        <source>Стоимость: %.2f
</source>
        <translation>Cost: %.2f
</translation>
    </message>
    <message>
        <source>Совпадений</source>
        <translation>Matches</translation>
    </message>
    <message>
        <source>Наблюдалось</source>
        <translation>Observed</translation>
    </message>
    <message>
        <source>Ожидалось</source>
        <translation>Expected</translation>
    </message>
    <message>
        <source>Выигрыш: %.2f (ожидалось %.2f)
</source>
        <translation>Prize: %.2f (expected %.2f)
</translation>
    </message>
    <message>
        <source>Профит: %.2f (ожидалось %.2f)
</source>
        <translation>Profit: %.2f (expected %.2f)
</translation>
    </message>
    <message>
        <source>ROI: %.4f (ожидалось %.4f)
</source>
        <translation>ROI: %.4f (expected %.4f)
</translation>
    </message>
    <message>
        <source>Профит при случайной игре с вероятностью 95%%: от %.2f до %.2f
</source>
        <translation>Profit of random play with 95%% probability: from %.2f to %.2f
</translation>
    </message>
    <message>
        <source>p-значение: %.4g
</source>
        <translation>p-value: %.4g
</translation>
    </message>
    <message>
        <source>Вариантов: %zu
</source>
        <translation>Variants: %zu
</translation>
    </message>
    <message>
        <source>Строка</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Вариант</source>
        <translation>Variant</translation>
    </message>
    <message>
        <source>Ставок</source>
        <translation>Stakes</translation>
    </message>
    <message>
        <source>p (Holm)</source>
        <translation>p (Holm)</translation>
    </message>
    <message>
        <source>Сравнение со случайной игрой не проводилось: ни один тираж не проверен.</source>
        <translation>No comparison with random play: no draw was tested.</translation>
    </message>
    <message>
        <source>Ожидаемый профит</source>
        <translation>Expected profit</translation>
    </message>
</context>
</TS>
